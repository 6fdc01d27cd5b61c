#pragma once
// FRMPEDIDOP1, "Otros Datos a Informar en Producción": what production needs
// to know of one customer-order line being captured (LK-OTROS-PED: the
// product's family; LK-LOTE: the capture and its work line). The family's
// enabled parameters ask free texts, options and choices; two reference
// photographs come from the image bank, where new pictures can be added
// under a category. The answers replace the line's rows of tmp_detalle_lot.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::sales {

class FRMPEDIDOP1 : public forms::Form {
 public:
  FRMPEDIDOP1();

  // An image list item: the picture's name (50), blanks to position 99, and
  // its id in positions 100 to 110.
  static std::string itemImagen(const std::string& nombre, std::uint32_t id);
  static std::uint32_t idDeItem(const std::string& item);

 private:
  void abrir();
  void llenarParametros(char tipo);
  void listarFotos(int cual);
  void mostrarFoto(int cual);
  void verFoto(int cual);
  void adicionarImagen();
  void ACTUALIZAR_TABLAS();
  bool revisar();

  data::Connection conexion_;
  data::Connection banco_;
  std::uint64_t tmpId_ = 0, idDet_ = 0;
  std::string familia_;
  std::string archivoImportado_;       // the file the last import took
  std::vector<std::string> opciones_;  // the choices of each TABCBOX row, "|" between them
};

}  // namespace teskal::sales
