#pragma once
// What a program's reports form and its report families register in the core
// before any panel runs, each by the system's names, and what the panel finds
// again by them: the report procedures ("REPORTE-MOV-AUXGEN"), the title rows
// (what the panel enables for a title) and the panel steps a row names
// ("HABILITAR-FECHAS"). One registry of each for the whole program.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace teskal::reporting {

class PanelInformes;

using ProcedimientoReporte = std::function<void(PanelInformes&)>;

// Registers (or replaces) the procedure of that name.
void registrarReporte(std::string nombre, ProcedimientoReporte procedimiento);
// Removes it again (tests).
void olvidarReporte(std::string_view nombre);
// Null when no procedure of that name is registered.
const ProcedimientoReporte* reporteRegistrado(std::string_view nombre);

// A setting a title row makes before or after its steps: a working field of
// the panel ("FAMILIA-COMPROBANTE", "MARCA-LISTA-PRECIOS", "TIPO-CARTERA") or
// a property of a control ("LblAno.Caption", "FilFormato.Pattern").
struct Ajuste {
  std::string destino;
  std::string valor;
};

struct FilaTitulo {
  std::string titulo;
  std::vector<Ajuste> antes;
  std::vector<std::string> pasos;  // panel steps by name, in order
  std::vector<Ajuste> despues;
};

// The title rows in the order they were added, which is the order they are
// tried: the program's own catalogue first, then the rows its families add.
const std::vector<FilaTitulo>& filasTitulo();
// Adds rows after those already there. A row whose title (over its first 100
// characters) is there already is not added: the first row of a title is the
// one that counts, so registering a family again adds nothing.
void agregarFilasTitulo(std::vector<FilaTitulo> filas);
// The first row whose title, blank-padded to 100 characters, is exactly the
// text given (also blank-padded); null when none.
const FilaTitulo* filaDeTitulo(std::string_view titulo100);

// A panel step: enables what its filter needs on the panel and, for a list,
// fills it. The same step goes by several names in the system
// (HABILITAR-FECHAS, HABILITA-FECHAS and FILTRO-FECHAS), each registered.
using PasoPanel = std::function<void(PanelInformes&)>;

// Registers (or replaces) the step under that name.
void registrarPaso(std::string nombre, PasoPanel paso);
// The step of that name; null when there is none.
const PasoPanel* pasoPanel(std::string_view nombre);

}  // namespace teskal::reporting
