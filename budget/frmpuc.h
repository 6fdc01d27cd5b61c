#pragma once
// FRMPUC, "Plan de Cuentas de la compañía": the accounts of the chart of one
// year, in code order, that the user marks for a budget. CMD-CREAR writes
// the marked ones into tmp_presupuesto under the capture form's run and
// closes; the capture form takes them from there.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::budget {

// An account code cut into its levels by the digits of its level
// description, a blank after each group, at most 20 characters; the level is
// the number of groups. A description that does not begin with digits gives
// the code as it stands and level 0.
struct CodigoNivel {
  std::string mascara;
  int nivel = 0;
};
CodigoNivel mascaraCuenta(const std::string& cod, const std::string& desc);

class FRMPUC : public forms::Form {
 public:
  FRMPUC();

  void PROCESO_ADICIONAR_CUENTAS();

 private:
  void abrir();
  bool CARGAR_LISTA_PUC();

  // An account of the list, by the list's index.
  struct Cuenta {
    std::string cod, nombre, desc, nat, ma;
    CodigoNivel codigo;
  };

  data::Connection conexion_;  // CONEXION-ADO
  std::vector<Cuenta> cuentas_;
  std::uint32_t empresa_ = 0;
  int ano_ = 0;
};

}  // namespace teskal::budget
