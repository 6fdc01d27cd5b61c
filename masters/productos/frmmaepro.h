#pragma once
// FRMMAEPRO, "Maestro de Productos": one product of the company with its
// classification, inventory, sales, production and web data, and its side
// tables (components by production state, grouped products, other taxes,
// prices by quantity range, web row). The save is one transaction; images
// go to the image bank before it. The components being edited live in
// tmp_promp under this form's own work id.
#include <cstdint>
#include <optional>
#include <string>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEPRO : public forms::Form {
 public:
  FRMMAEPRO();

  // The code the form works on: the first 20 characters of TXT-COD, trimmed.
  std::string codigoActual() const;
  std::int64_t idTrabajo() const { return idTrabajo_; }

 private:
  void declararEncabezado();
  void declararGeneral();
  void declararInventarios();
  void declararVentas();
  void declararProduccion();
  void declararWeb();
  void declararEventos();

  void abierto();
  void cerrado();
  void salir();

  // Lists (filled once at opening).
  void COMBO_CLASIFICACION(const char* tabla, const char* lista);
  // False when the list could not be read (the failure was told).
  bool COMBO_TARIFA(const char* tabla, const char* lista);
  void COMBO_TRIBUTOS();
  void COMBO_TIPODES();
  void COLCOMBO_AVREF();

  // Code box and switches.
  void salidaCodigo();
  void teclaCodigo(forms::EventArgs& e);
  void clickLote();
  void clickInventario();
  void clickCostoFijo();
  void HABILITA_INVENTARIOS();
  void INHABILITA_INVENTARIOS();
  void HABILITA_MEDIDAS();
  void INHABILITA_MEDIDAS();
  void tipoProducto(const char* opcion);
  void clickImagenes(forms::EventArgs& e);
  void cargarImagen();

  // Display (frmmaepro_mostrar.cpp).
  void MOSTRAR_REGISTRO(const std::string& pedido);
  bool leerProducto(const std::string& codigo);
  void mostrarWeb();
  void mostrarLadosTablas();

  // Save (frmmaepro_salvar.cpp).
  void SALVAR_REGISTRO();
  std::optional<data::DbError> guardarImagenes();

  // Components (frmmaepro_componentes.cpp).
  void INICIALIZAR_TABLA_TMPMP();
  void MOSTRAR_COMPONENTES();
  void MOSTRAR_COMPONENTES_2();
  void filaEstado();
  void antesEditarComponente(forms::EventArgs& e);
  void despuesEditarComponente(forms::EventArgs& e);
  void teclaComponentes(forms::EventArgs& e);

  data::Connection conexion_;  // CONEXION-ADO
  data::Connection imagenes_;  // CONEXION-IMG
  std::int64_t empresa_ = 0;
  std::string modo_;  // of the request copy
  std::string fila_;  // the caller's list row, handed back with "E"
  // The form's own result record: the save fills it and Salir hands it over.
  VARIABLES_EXTERNAS_T salida_;
  std::int64_t idTrabajo_ = 0;  // this form's rows of tmp_promp
  std::int64_t estado_ = 0;     // production state whose components are shown
  std::string propuesto_;       // the code F2 proposed, taken again if stored meanwhile
  std::string archivoElegido_;  // last image file chosen
  bool mostrado_ = false;       // a stored product is shown (code locked)
};

}  // namespace teskal::masters
