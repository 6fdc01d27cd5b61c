#pragma once
// FRMEMPL, "Maestro de Empleados": one employee of the company, as a third
// party (mae_terceros, shared by every company) and as the company's employee
// (nom_mae_empleados), linked as an employee (tervinculo, kind 2). FRMNOM
// calls it from its employees' list: mode "N" for a new one, mode "E" with the
// identification number in the code for a change. The general tab holds the
// person and the photograph (image bank, category "Nómina"), the contract tab
// the payroll data. The save writes the three tables in one transaction.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::payroll {

class FRMEMPL : public forms::Form {
 public:
  FRMEMPL();
  data::Connection& conexion() { return conexion_; }

 private:
  // frmempl.cpp: opening, closing, the minimum wage.
  void abrir();
  void cerrar();
  void actualizarSmlv();

  // frmempl_listas.cpp: the lists, each filled once at opening, and the
  // place cascade. A failure is told under the step and the list stays.
  void COMBOTIPOID();
  void COMBOPAIS();
  void COMBODEPTO(char lugar);
  void LISTA_MUNICIPIOS(char lugar);
  void COMBOFIJA(const char* lista, const char* const* palabras, bool conBlanco);
  void COMBOSUC();
  void COMBOCEN();
  void COMBOARL();
  void COMBOBCO();
  void COMBO_TERCEROS(const char* lista, int vinculo);
  void COMBOFOTOS();
  void elegirFoto();
  // Runs one list's reads, telling a database failure under metodo_.
  template <class Fn>
  void cargar(Fn&& fn);

  // The digits of a code read from an entry; 0 for blanks or anything else.
  static std::uint64_t numero(const std::string& codigo);

  // frmempl_registro.cpp: the display and the save.
  void salirNit();
  void MOSTRAR_REGISTRO();
  void salvar();
  bool ALMACENAR_TERCEROS();
  // The save's checks of the id and the salary; false after the message.
  bool leerNitYSalario(std::uint64_t& nit, std::int64_t& salario);
  // The payroll row, nom_mae_empleados' columns in order.
  std::vector<data::Value> datosNomina(std::uint32_t empresa, std::uint64_t nit,
                                       std::int64_t salario);

  data::Connection conexion_;
  data::Connection imagenes_;
  char modo_ = 'N';
  std::uint64_t nit_ = 0;                    // NIT-EMPLEADO
  std::uint32_t idFoto_ = 0;                 // ID-FOTO
  std::string salarioMinimo_;                // the year's minimum wage, "" when not read
  std::string metodo_;                       // TEXTO-METODO: the step a failure names
  std::string titulo_ = "SALVAR : Mensaje";  // TITULO-MENSAJE
};

}  // namespace teskal::payroll
