#pragma once
// FRMMAEPRES, "Maestro de Estados de Producción": one production state with
// its name, the colours the production monitor paints it with, whether raw
// materials are controlled at it, the families it applies to, the users who
// follow it and the values of the families' selection parameters that follow
// it. The save writes the state and all its rows in one unit of work.
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "common/records/lookup_records.h"
#include "platform/data/connection.h"
#include "platform/forms/form.h"

namespace teskal::masters {

class FRMMAEPRES : public forms::Form {
 public:
  FRMMAEPRES();

 private:
  // A marked value of a selection parameter: its id and the value.
  using Valor = std::pair<std::int64_t, std::string>;

  void abrir();
  void salir();
  void MOSTRAR_FAMILIAS();
  void MOSTRAR_USUARIOS();
  void CARGAR_FAMCOMBO(const std::string& familia);
  void MOSTRAR_REGISTRO();
  void SALVAR_REGISTRO();
  void familiaMarcada();
  void elegirColor(const char* picker);
  void pintarMuestra();

  data::Connection conexion_;  // CONEXION-ADO
  VARIABLES_A_ENVIAR_T entrada_;
  VARIABLES_EXTERNAS_T resultado_;
  std::vector<char> marcasFamilia_;  // LstFam's marks before the last click
  bool marcando_ = false;            // marks set by the program, not the user
  // The family whose values LstFamCbo shows: the save replaces its stored
  // values by the marked ones and keeps the other families'.
  std::string familiaMostrada_;
};

}  // namespace teskal::masters
