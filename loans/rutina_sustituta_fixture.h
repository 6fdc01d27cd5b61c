#pragma once
// A routine of the schema stood in for while this lives: the stand-in's body
// after the routine's own heading, failing or giving rows of its own. A
// routine made again loses its grants, so the user's account gets them back
// each time; when this goes, however the test ends, the schema's own routine
// is made again.
//
//   RutinaSustituta calculo{root(), usuario_, "sp_calcula_cuotascredito",
//                           kCabeceraCalculaCuotas};
//   calculo.sustituir("SELECT 1 AS tmp_num, ...");
#include <string>
#include <utility>

#include "platform/data/connection.h"
#include "tests/support/routines.h"

namespace teskal::loans {

// The heading of the instalment schedule's routine.
inline constexpr const char* kCabeceraCalculaCuotas =
    "CREATE OR REPLACE PROCEDURE sp_calcula_cuotascredito(IN p_valor DECIMAL(24,6), IN "
    "p_cuotas INT, IN p_tasa DECIMAL(12,6), IN p_fecha VARCHAR(10)) READS SQL DATA SQL "
    "SECURITY INVOKER ";

class RutinaSustituta {
 public:
  RutinaSustituta(data::Connection& root, std::string usuario, std::string rutina,
                  std::string cabecera)
      : root_(root),
        usuario_(std::move(usuario)),
        rutina_(std::move(rutina)),
        cabecera_(std::move(cabecera)) {}
  RutinaSustituta(const RutinaSustituta&) = delete;
  RutinaSustituta& operator=(const RutinaSustituta&) = delete;
  ~RutinaSustituta() {
    teskal::testing::restoreRoutines(root_, {rutina_.c_str()});
    derechos();
  }

  void sustituir(const std::string& cuerpo) {
    root_.execute(cabecera_ + cuerpo);
    derechos();
  }

 private:
  void derechos() { root_.execute("CALL SP_DERECHOS_CUENTA(?)", {usuario_}); }

  data::Connection& root_;
  std::string usuario_, rutina_, cabecera_;
};

}  // namespace teskal::loans
