#pragma once
// FRMQUORVANTIS, "Datos para Cirugía": the surgery a health company's sales
// document serves (insurer, clinic, surgeon, patient, clinical history and
// date), in LK-QUORVANTIS. The third parties are checked by VALTER and found
// with the master search; "Actualizar Tablas" writes the record back.
#include <functional>
#include <string>
#include <string_view>

#include "platform/data/recordset.h"
#include "platform/forms/form.h"

namespace teskal::sales {

// A stored surgery row (quov_eps, quov_clinica, quov_doctor, quov_paciente,
// quov_paciente_nom, quov_historia and its day as cirugia, yyyymmdd; none,
// zeros) as LK-QUORVANTIS holds it: the four ids in 16 digits each, the
// patient's name in 100 characters, the history in 30, the day. `paso`, when
// given, hears the name of each column (eps_nit, cli_nit, doc_nit, pac_nit,
// pac_nom, quov_historia, quov_fec_cirugia) before it is read.
std::string datosQuorvantis(const data::Recordset& rs,
                            const std::function<void(std::string_view)>& paso = {});

class FRMQUORVANTIS : public forms::Form {
 public:
  FRMQUORVANTIS();
  void VALIDA_TERCERO();
  void SALVAR_DATOS();

 private:
  void abrir();
  void buscar();

  int actual_ = -1;  // 0 insurer, 1 clinic, 2 surgeon, 3 patient; -1 none
};

}  // namespace teskal::sales
