#pragma once
// The save of a production order from its capture's work rows (tmp_cabeza
// and its tmp_detalle_inv lines) into the year's movement tables: one
// header, one line per work line at cost zero and beside each line its
// production data (movinv_odp_YYYY), written by the inventory document
// kernel. All in one unit of work on the given connection: the period is
// checked, the number taken from the voucher
// type's counter row (or the typed one checked against the counter row and
// the year's orders) and the rows written; the work rows stay, for the
// form's closing to remove. Any failure leaves nothing written and the
// counter where it was.
#include <cstdint>
#include <string>

#include "common/comprobante/comprobante_contable.h"
#include "platform/data/connection.h"

namespace teskal::plant {

struct OdpGrabada {
  std::uint32_t cabId = 0;
  std::string tipo;
  std::string numero;
  int fecha = 0;  // yyyymmdd
};

// The packed comment of a line: the comment, the branch item's first 70
// characters, who asks and the customer order at their fixed positions
// (1, 600, 700, 800) of 1,500 characters.
std::string empacarComentario(const std::string& comentario, const std::string& sucursal,
                              const std::string& nombre, const std::string& pedido);

// Data missing from the capture as its work header was read, or a line grid
// with no line: the control of the form to correct.
class FaltanDatos : public common::ComprobanteRechazado {
 public:
  explicit FaltanDatos(const char* control);
  const char* control() const { return control_; }

 private:
  const char* control_;
};

// The capture `tmpId` saved by `usuario` of company `empresa`; `filasGrilla`
// is the rows of the form's line grid, its title row included. `paso` names
// the step under way, for the database-error message. The work header is
// read first, then checked (FaltanDatos); any other refusal is thrown as
// common::ComprobanteRechazado with its text; a database failure as
// data::DbError.
OdpGrabada grabarOdp(data::Connection& conn, std::uint32_t empresa, long long tmpId,
                     int filasGrilla, const std::string& usuario, std::string& paso);

}  // namespace teskal::plant
