#pragma once
// FRMODP, "Captura Ordenes de Producción / Fabricación": the capture of one
// production order, called by the manufacturing desk with LINKAGE-FRMMOVCAP
// (mode "N" and the list's date; day "00" lets the user type the day). The
// header (voucher type, number, date, who is responsible, delivery date and
// concept) and the lines (product, quantity, the branch that asks, who asks,
// the customer order and a comment) live on the capture's work rows
// (tmp_cabeza, tmp_detalle_inv) under its temporary id until the save writes
// the order into the year's movement tables, prints it and closes the form.
#include <string>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::plant {

class FRMODP : public forms::Form {
 public:
  FRMODP();

  long long tmpId() const { return tmpId_; }

 private:
  struct Linea {
    std::string cod;
    Decimal cantidad;
    std::string sucursal;  // the branch item's first 70 characters
    std::string nombre;
    std::string pedido;
    std::string comentario;
  };

  void abrir();
  void cerrar();
  void CARGAR_CBOCOM();
  void CARGAR_CBOSUC();
  void elegirComprobante();
  void validarComprobante();
  void validarNumero();
  void validarDia();
  void VALIDA_TERCERO();
  void VALIDA_ARTICULO();
  void buscar();
  void entrar(const char* clase);
  // The header's work row rewritten from the form, once it exists; false
  // when that failed (and was told).
  bool reescribirCabeza();
  int fechaFormulario() const;  // yyyymmdd from TXTANO, TXTMES, TXTDIA
  int fechaEntrega() const;     // yyyymmdd of FecEnt

  // Lines (frmodp_lineas.cpp).
  bool lineaCompleta(const char* titulo, Linea& l);
  void ADICIONAR_REGISTRO();
  void MOSTRAR_DATOS_DETALLE(int fila);
  void MOSTRAR_CAMPOS_ROW();
  void MODIFICAR_REGISTRO();
  void ELIMINAR_REGISTRO_TABMOV();
  void ELIMINAR_TEMPORAL();
  void ponerFila(int fila, const Linea& l, long long idDet);
  void limpiarEntrada();

  // Save and print (frmodp_grabar.cpp).
  void ACTUALIZAR_TABLAS();
  void IMPRIMIR_COMPROBANTE();

  data::Connection conexion_;
  std::string clase_;      // kind of the field last entered: "COM", "NUM", "FEC", "TER", "ART"
  std::string tipo_;       // voucher type of the item chosen
  std::string numero_;     // the saved order's number
  int fecha_ = 0;          // yyyymmdd
  long long tmpId_ = 0;    // the capture's temporary id; 0 before its first line
  bool cargando_ = false;  // a line is being added
  int filaActual_ = 0;     // grid row last selected
};

}  // namespace teskal::plant
