#pragma once
// SEEKFORM, "Buscar en Maestro": the dialog every module calls to pick one
// record of a master. The caller puts the mode (and for "CTA" and "BDS" the
// year, for "BDS" the product) in SEEKFORM-LINKAGE-ENTRADA(-OD) and the
// starting text in LK-TEXTO-CADENA, calls the form and, when it returns,
// reads the pick from SEEKFORM-LINKAGE-SALIDA. Nothing runs until F6 (the
// text starts the code or name) or F7 (anywhere in it).
//
// The form is split by concern:
//   seekform.cpp            controls, event map, opening by mode, closing
//   seekform_eventos.cpp    keys, search dispatch, the pick, new third party
//   seekform_maestros.cpp   the searches of the plain masters
//   seekform_productos.cpp  products with stock, warehouses with stock, pop-up
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "lookups/contract/seekform_llamada.h"
#include "platform/data/connection.h"
#include "platform/data/db_error.h"
#include "platform/data/recordset.h"
#include "platform/forms/form.h"
#include "platform/records/fields.h"

namespace teskal::lookups {

// The condition a column takes with the pattern of SEEKFORM::patron().
inline constexpr const char* kComo = " LIKE ?";

class SEEKFORM : public forms::Form, public Eleccion {
 public:
  SEEKFORM();

  // How the grid is laid out and filled for a mode.
  enum class Layout {
    Cuentas,
    Sucursales,
    Centros,
    Proyectos,
    Terceros,
    Productos,
    Bodegas,
    BodegasSaldo,
    Zonas,
    Aeropuertos
  };

  // Whether the form closed on a pick (SEEKFORM-LINKAGE-SALIDA written).
  bool elegido() const override { return elegido_; }
  // The three picture settings the opening gave cmdNuevo, in order ("2|3|0,0"
  // at rest, "2|3|2,1" where a new record may be made).
  const std::string& ajustesNuevo() const { return ajustesNuevo_; }

 private:
  using Query = void (SEEKFORM::*)();
  struct Mode {
    std::string_view code;
    std::string_view caption;
    Layout layout;
    Query query;
  };
  static const Mode* findMode(std::string_view code);

  // seekform.cpp
  void opened();
  void closed();
  void layOut(Layout layout);
  void CONTAR_BODEGAS();

  // seekform_eventos.cpp
  void teclaAbajo(forms::EventArgs& e);
  void teclaArriba(forms::EventArgs& e);
  void controlTeclaArriba(forms::EventArgs& e);
  void buscarPorTecla(int tecla);
  void tablaTeclaArriba(forms::EventArgs& e);
  void EJECUTAR_BUSQUEDA();
  void RETORNO_BUSQUEDA();
  void nuevoRegistro();
  void filaCambiada(forms::EventArgs& e);
  bool modoTerceros() const;
  bool modoPopup() const;

  // seekform_maestros.cpp
  using Llenar = std::function<void(const data::Recordset&, forms::Grid&, int)>;
  // Adds one grid row per record; a failure shows the message and leaves the
  // heading row alone.
  void leer(std::string_view metodo, const std::string& sql, const std::vector<data::Value>& params,
            const Llenar& llenar);
  void buscarMaestro(std::string_view metodo, std::string_view tabla, bool codigoNumerico);
  void MOSTRAR_TERCEROS();
  void MOSTRAR_VENDEDORES();
  void MOSTRAR_INGENIEROS();
  void MOSTRAR_AEROPUERTOS();
  void MOSTRAR_CUENTAS();
  void MOSTRAR_SUCURSALES();
  void MOSTRAR_CENTROS();
  void MOSTRAR_PROYECTOS();
  void MOSTRAR_BODEGAS();
  void MOSTRAR_ZONAS();
  // The LIKE pattern of the typed text: what starts (F6) or holds it (F7);
  // none when nothing was typed. The text's own "%", "_" and "!" are escaped
  // with "!", so it is searched as typed: the condition is `campo + kComo`.
  std::optional<std::string> patron(bool blancosComoComodin) const;
  bool porCodigo() const;

  // seekform_productos.cpp
  static constexpr int kPantalla = 25;  // rows the grid shows at once
  void MOSTRAR_ARTICULOS();
  void MOSTRAR_BODEGAS_SALDO();
  void llenarSaldo();
  void tablaMouseUp(forms::EventArgs& e);
  void verSaldo();
  void crearEvento();

  void errorBusqueda(std::string_view metodo, const data::DbError& error);

  data::Connection conexion_;
  const Mode* mode_ = nullptr;
  records::Text<5> MODO_BUSQUEDA;
  char TIPO_BUSQUEDA = 'I';
  // "S" from the opening until the user first acts on the form: F6 and F7
  // released on a control are passed over meanwhile.
  char RECIEN_ABIERTO = 'S';
  bool buscando_ = false;
  bool buscado_ = false;  // a search has ended at least once
  records::Text<10> FECHA_SALDO;
  std::string ajustesNuevo_;
  bool elegido_ = false;
};

}  // namespace teskal::lookups
