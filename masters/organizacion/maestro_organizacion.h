#pragma once
// What the branch, zone, project and cost-centre forms share: a row of the
// company's table keyed by a 5-character code, shown by code and saved as a
// whole (added when the code has none, changed otherwise) in one unit of work
// on the form's own connection. A completed save hands the browser the name,
// the code and "S" (added) or "E" (changed, with the row number it was sent),
// confirms and closes; a failed one shows the standard message, hands back
// nothing and leaves the form open.
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/data/value.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class MaestroOrganizacion : public forms::Form {
 protected:
  using Columnas = std::vector<std::pair<const char*, data::Value>>;

  // `tabla` is the program's constant. With `buscaAlSalir` leaving the code box
  // shows the row of the code typed; with `codigoObligatorio` a blank code is
  // refused at saving.
  MaestroOrganizacion(std::string nombre, const char* tabla, bool buscaAlSalir,
                      bool codigoObligatorio);

  // The menu, the save button, the code and name boxes and their frame. The
  // save button's name, and whether the menu's items take Ctrl+S and Ctrl+X,
  // are each master's.
  struct Comunes {
    int anchoFrame;
    int altoFrame;
    const char* boton = "BTN-SALVAR";
    bool atajos = true;
    // A command button captioned "Actualizar Tablas" instead of the picture.
    bool botonConTexto = false;
    // The picture button captioned "Actualizar Tablas" (no tool tip), and,
    // unless told otherwise, the band CmShape5 over the window's top.
    bool imagenConTexto = false;
    bool banda = true;
    // CmStatic1 the frame itself, its caption on its border, rather than a
    // title over the shape CmShape1.
    bool marco = false;
  };
  void declararComunes(const Comunes& c);

  // The name's column, the characters of the name box it stores and those the
  // answer hands back (by default "nombre", 100 and 60).
  void columnaNombre(const char* columna, std::size_t guardados, std::size_t devueltos) {
    columnaNombre_ = columna;
    nombreGuardado_ = guardados;
    nombreDevuelto_ = devueltos;
  }

  // The characters of the code box that make the code (5 unless told).
  void anchoCodigo(std::size_t n) { anchoCodigo_ = n; }
  // A shown row leaves its code box open to typing, and the focus where it was.
  void codigoSiempreAbierto() { codigoAbierto_ = true; }
  // The opening leaves VARIABLES-EXTERNAS as the caller left it, so a form
  // closed by its close box hands nothing back.
  void respuestaSinBlanquear() { blanqueaRespuesta_ = false; }

  // Fills the lists at opening; a failure shows the standard message.
  virtual void cargarListas() {}
  // Checks of the typed values before saving; false when a message told the
  // user what to mend and nothing is to be written.
  virtual bool revisar() { return true; }
  // A failed save told in the form's own words (true); otherwise the
  // standard message tells it.
  virtual bool avisarFalla(const data::DbError&) { return false; }
  // The row found, on the controls (code and name are the base's).
  virtual void mostrarFila(const data::Recordset& rs) = 0;
  // The columns besides empresa, cod and nombre, in their order.
  virtual Columnas columnas() = 0;

  // One list filled from a query's rows, each row's item built by `item`: a
  // text, or a text and the code it keeps besides.
  template <class F>
  void cargar(const char* lista, const char* metodo, const std::string& sql,
              std::initializer_list<data::Value> params, F item) {
    auto& c = get<forms::ItemList>(lista);
    c.clear();
    try {
      data::Recordset rs(conexion_, sql, params);
      for (; !rs.eof(); rs.moveNext()) {
        if constexpr (std::is_same_v<decltype(item(rs)), std::pair<std::string, std::string>>) {
          auto [nombre, codigo] = item(rs);
          c.addNamed(std::move(nombre), std::move(codigo));
        } else {
          c.addItem(item(rs));
        }
      }
    } catch (const data::DbError& e) {
      avisarFalla(metodo, e);
    }
  }
  void avisarFalla(const char* metodo, const data::DbError& e);

  data::Connection conexion_;  // CONEXION-ADO

 private:
  void abrir();
  void salir();
  void salidaCodigo();
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();
  std::string codigo(std::string_view texto) const;

  const char* tabla_;
  bool buscaAlSalir_;
  bool codigoObligatorio_;
  bool mostrando_ = false;
  bool codigoAbierto_ = false;
  bool blanqueaRespuesta_ = true;
  std::size_t anchoCodigo_ = 5;
  std::string columnaNombre_ = "nombre";
  std::size_t nombreGuardado_ = 100;
  std::size_t nombreDevuelto_ = 60;
  VARIABLES_A_ENVIAR_T entrada_;
  VARIABLES_EXTERNAS_T resultado_;
};

}  // namespace teskal::masters
