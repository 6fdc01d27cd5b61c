#pragma once
// FRMMAESUB, "Maestro de Subgrupos de Productos": a product subgroup with its
// purchase and sales accounts.
#include "masters/productos/clase_producto.h"

class FRMMAESUB : public teskal::masters::ClaseProducto {
 public:
  FRMMAESUB();
};
