#pragma once
// The family lives in the report library; the sales, listings and inventory
// families of this tree still include it here.
#include "reporting/contabilidad/auxiliares.h"
