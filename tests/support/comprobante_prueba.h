#pragma once
// A ledger voucher written straight into a year's tables, for the tests that
// need the ledger's lines as they are (the writer's checks are not theirs):
// the header, then its lines with their third party, branch, cost centre and
// project. The year is the date's.
//
//   comprobantePrueba(c, 1, "CC", "2031-03-05", "Activo",
//                     {{"110505", "300", "0", 0, "01"}, {"413505", "0", "300"}});
#include <cstdint>
#include <string>
#include <vector>

#include "platform/data/connection.h"

namespace teskal::testing {

struct LineaPrueba {
  const char* cta;
  const char* deb;
  const char* cre;
  long long ter = 0;
  const char* suc = "";
  const char* cen = "";
  const char* proy = "";
};

inline void comprobantePrueba(data::Connection& c, std::uint64_t empresa, const char* tipo,
                              const char* fecha, const char* estado,
                              const std::vector<LineaPrueba>& lineas) {
  const std::string anio(fecha, 4);
  c.execute("INSERT INTO movctb_cab_" + anio +
                " (empresa, mov_tipo, mov_num, mov_fec, mov_estado) VALUES (?, ?, '1', ?, ?)",
            {empresa, tipo, fecha, estado});
  const auto id = c.lastIdentity();
  for (const LineaPrueba& l : lineas)
    c.execute("INSERT INTO movctb_det_" + anio +
                  " (mov_id, lmov_cta, lmov_ter, lmov_suc, lmov_cen, lmov_proy, lmov_debito, "
                  "lmov_credito) VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
              {id, l.cta, l.ter, l.suc, l.cen, l.proy, data::Value::decimal(l.deb),
               data::Value::decimal(l.cre)});
}

}  // namespace teskal::testing
