#pragma once
// The register's reads name the column being read in the step its failure
// message shows: the name goes into `paso`, then the column is read.
#include <string>

#include "platform/data/recordset.h"

namespace teskal::pos {

inline data::Field columnaNombrada(const data::Recordset& rs, std::string& paso,
                                   const char* columna) {
  paso = columna;
  return rs[columna];
}

}  // namespace teskal::pos
