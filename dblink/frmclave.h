#pragma once
// FRMCLAVE, "Contraseña de DBLINK": the program's own password, asked before
// it shows or edits any connection. DBLINK ships none: on its first use the
// administrator sets one (typed twice), kept as an Argon2id hash as the
// users' passwords are (common/session/password_hash.h) in "dblink.clave" beside
// the connection settings file, readable by its owner only. Later uses ask
// for it. lkClaveDblink().aceptada is "S" once the password is set or given;
// closing the dialog by its frame leaves it "N".
#include <filesystem>
#include <string>

#include "platform/forms/form.h"

namespace teskal::dblink {

// Where the hash is kept: beside the connection settings file.
std::filesystem::path archivoDeClave();

class frmClave : public forms::Form {
 public:
  frmClave();

 private:
  void abrir();
  void aceptar();

  std::string hash_;  // empty: the first use, a password is being set
};

}  // namespace teskal::dblink
