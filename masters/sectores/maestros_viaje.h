#pragma once
// The travel agency's three short lists, one design: destinations (FRMMAEDEST),
// trip types (FRMMAETIPV) and global distribution systems (FRMMAEGDS). Each
// adds a code with its name or renames a stored code, per company; nothing
// typed is checked, a blank code included. The name keeps 80 characters and
// the browser gets back its first 40.
#include "masters/organizacion/maestro_organizacion.h"

namespace teskal::masters {

class MaestroViaje : public MaestroOrganizacion {
 protected:
  MaestroViaje(std::string nombre, const char* tabla, const char* caption, const char* etiquetaCod,
               const char* etiquetaNom);

 private:
  void mostrarFila(const data::Recordset&) override {}
  Columnas columnas() override { return {}; }
};

class FRMMAEDEST : public MaestroViaje {
 public:
  FRMMAEDEST();
};

class FRMMAETIPV : public MaestroViaje {
 public:
  FRMMAETIPV();
};

class FRMMAEGDS : public MaestroViaje {
 public:
  FRMMAEGDS();
};

}  // namespace teskal::masters
