#pragma once
// The report catalogue of FrmReportes as data: the tree (families,
// sub-families and titles with the rights and company conditions that guard
// them), the title rows (what the panel enables for a title) and the
// dispatch rows (the report procedure each title runs). The form reads these
// tables; nothing here touches a control.
#include <string>
#include <string_view>
#include <vector>

namespace teskal::erp::reports {

// A condition on the company of the session.
enum class Condicion {
  Ninguna,
  Niif,        // the accounting framework is "NIIF"
  Quorvantis,  // company kind, compared in full and case-sensitively
  Zaraveva,
};

struct TituloArbol {
  const char* texto;
  Condicion condicion = Condicion::Ninguna;
};

struct SubfamiliaArbol {
  const char* texto;
  const char* opcion;  // second option id, under the family's first
  Condicion condicion;
  std::vector<TituloArbol> titulos;
};

struct FamiliaArbol {
  const char* texto;
  const char* opcion;         // first option id; null: always shown
  const char* opcionTitulos;  // second option id guarding the titles as a group; null: none
  Condicion condicion;
  // Shown only when the family before it was shown.
  bool trasLaAnterior;
  // Its titles take the family pictures (1, 2, 4) instead of 3, 3, 3.
  bool titulosComoFamilia;
  std::vector<TituloArbol> titulos;
  std::vector<SubfamiliaArbol> subfamilias;
};

const std::vector<FamiliaArbol>& arbolReportes();

// A setting a title row makes before or after its steps: a working field of
// the form ("FAMILIA-COMPROBANTE", "MARCA-LISTA-PRECIOS", "TIPO-CARTERA") or a
// property of a control ("LblAno.Caption", "FilFormato.Pattern").
struct Ajuste {
  std::string destino;
  std::string valor;
};

struct FilaTitulo {
  std::string titulo;
  std::vector<Ajuste> antes;
  std::vector<std::string> pasos;  // step names of the panel library, in order
  std::vector<Ajuste> despues;
};

// The title rows, in the order they are tried: the master-data and ledger
// movement titles first, then the rows the report families added.
const std::vector<FilaTitulo>& filasTitulo();
// Adds rows after those already there (a report family, once at start-up).
void agregarFilasTitulo(std::vector<FilaTitulo> filas);
// The first row whose title, blank-padded to 100 characters, is exactly the
// text given (also blank-padded); null when none.
const FilaTitulo* filaDeTitulo(std::string_view titulo100);

// What "Generar Informe" does for a title: run the report procedure of that
// name, or, with no procedure, show "Reporte en construcción".
struct FilaDespacho {
  const char* titulo;
  const char* procedimiento;  // null: the construction message
};
const std::vector<FilaDespacho>& filasDespacho();

}  // namespace teskal::erp::reports
