#pragma once
// FRMMAE of REPAIRDESK, "Maestros": the browser of the workshop's four
// masters (groups G, reasons M, vehicles and equipment E, inspected parts P),
// one at a time as a list of the company's records. It calls the master's
// own form to add a record, change the one selected or open one by its code,
// and puts the row that form answers into the list; it deletes the selected
// record unless a work order, an equipment or a parts row names it.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::workshop {

class FRMMAE : public forms::Form {
 public:
  // What differs between the categories.
  struct Categoria {
    char letra;
    const char* titulo;      // LBL-MAE
    const char* encabezado;  // LBL-NOM
    const char* tabla;
    const char* clave;
    const char* orden;
    const char* forma;   // the master form called
    const char* boton;   // its category button; empty for the parts
    const char* imagen;  // the button's plain picture
    const char* enUso;   // a row naming the record, ? the company and the key
    const char* listar;  // the list's step, named by a database failure
  };

  FRMMAE();

  void cambiarCategoria(char letra);

 private:
  void abrir();
  void llenarLista();
  void seleccion();
  void nuevo(bool menu);
  void editar(bool menu);
  void abrirCodigo();
  // Calls the category's master form with VARIABLES-A-ENVIAR filled, and puts
  // the row it answers into the list.
  void llamar(const std::string& modo, const std::string& codigo, int fila);
  void MENSAJE_BORRAR_REGISTRO();
  void VALIDAR_MOUSE_OVER(const char* sobre);
  void olvidarSeleccion();
  const Categoria& actual() const;

  data::Connection conexion_;  // CONEXION-ADO
  std::uint32_t empresa_ = 0;
  char categoria_ = 'G';
  int posicion_ = 0;    // the selected row, from 1; 0 none
  std::string codigo_;  // its record's code
};

}  // namespace teskal::workshop
