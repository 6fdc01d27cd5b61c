#pragma once
// The voucher-type forms (FRMMAECOM, FRMMAECOMF, FRMMAECOMI) over one row of
// mae_comprobantes: the template lists, the display of a stored type, the save
// and the answer to the masters browser. Each form declares its controls and
// the columns of its family; the code, name, numbering and the DIAN counters
// are kept here. Columns no control shows (com_comimp; com_plantilla in the
// sales and inventory forms) are never written, so they keep what they held.
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::masters {

// A column shown and saved through one control.
struct ColumnaComprobante {
  enum Tipo {
    Texto,             // text box, cut to `ancho` characters
    Marca,             // check box, 0/1
    Numero,            // numeric box: whole part, no sign, the low `ancho` digits
    Fecha,             // date box, stored as the number yyyymmdd
    Plantilla,         // template list, cut to `ancho` characters
    PlantillaElegida,  // the same, not written while nothing is chosen
  };
  const char* columna;
  Tipo tipo;
  const char* control;
  int ancho;
};

class TipoComprobante : public forms::Form {
 public:
  // The template folder of a program folder given with or without its final
  // separator.
  static std::string carpetaPlantillas(const std::string& programa);

 protected:
  TipoComprobante(std::string nombre, std::span<const ColumnaComprobante> columnas);

  // Layout helpers; colours as the panels draw them.
  static constexpr int kFondo = 0xF0F0F0;
  static constexpr int kPanel = 0xE6E6E6;
  static constexpr int kCaja = 0xFFFFFF;
  // "&Archivo" with its save and exit items; `atajos`: with Ctrl+S and Ctrl+X.
  void menuArchivo(bool atajos);
  // Saving, leaving and the numbering switch, once the controls are declared.
  void eventosComunes();
  // The save button in the top left corner, on a dark band where the form has one.
  void botonGrabar(bool banda);
  void marco(const char* forma, forms::Rect r);
  forms::Label& rotulo(const char* nombre, forms::Rect r, const char* caption);
  forms::TextBox& caja(const char* nombre, forms::Rect r, int largo);
  forms::CheckBox& marca(const char* nombre, forms::Rect r, const char* caption,
                         const char* tip = "");
  forms::DatePicker& fecha(const char* nombre, forms::Rect r, const char* tip);
  forms::ComboBox& lista(const char* nombre, forms::Rect r, const char* tip = "");
  // A hidden file list of the template folder whose names fill a template list.
  void archivos(const char* nombre, const char* patron, const char* plantillas);
  // The DIAN technical key box, shown masked.
  void claveTecnica(forms::Rect r);
  // Where a form sets the DIAN resolution's boxes: each caption in the
  // column `rotulo` (`anchoRotulo` wide), level with its box; the "Hasta"
  // caption where the form puts it.
  struct PosicionesResolucion {
    int rotulo, anchoRotulo;
    forms::Rect numero, prefijo, fecha, vence, desde, rotuloHasta, hasta, clave, envio;
    const char* mascaraEnvio;
    // Where a box shares its row, its label goes beside it, not in the
    // caption column.
    forms::Rect rotuloPrefijo{}, rotuloVence{};
  };
  // The resolution's number, prefix, dates, authorised range, technical key
  // and the sending counter (shown 0).
  void cajasResolucion(const PosicionesResolucion& p);
  // A panel's two looks: solid when its data apply, hatched and dashed when not.
  void aspecto(const char* forma, bool activo);

  // Hooks of each form. alAbrir runs after the lists are filled and before a
  // stored type is shown; mostrado after a stored type is on the form.
  virtual void alAbrir() {}
  virtual void mostrarPropio(const data::Recordset&) {}
  virtual void valoresPropios(std::vector<std::pair<std::string, data::Value>>&) {}
  virtual void mostrado() {}

  void MOSTRAR_COMPROBANTE();
  void SALVAR_COMPROBANTE();
  void salir();
  // The numbering switch: the next number shows only while it is on.
  void numeracion();
  // The code typed in a form not showing a stored type: that type is shown.
  void entradaCodigo();

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  VARIABLES_EXTERNAS_T resultado_;

 private:
  void abrir();
  void cerrar();
  void llenarPlantillas();
  std::int64_t tecleado(const char* control, int digitos) const;
  std::vector<std::pair<std::string, data::Value>> columnasTecleadas(const std::string& nombre);
  void avisarContadores(std::optional<std::int64_t> proxGuardado,
                        std::optional<std::int64_t> envioGuardado);

  std::span<const ColumnaComprobante> columnas_;
  std::string carpeta_;
  std::vector<std::pair<std::string, std::string>> listas_;  // file list, template list
  // What the row held and the form showed, for what no control keeps and for
  // the counters that documents advance.
  std::string cltec_;
  std::int64_t proxMostrado_ = 1;
  std::int64_t envioMostrado_ = 0;
};

}  // namespace teskal::masters
