#pragma once
// The void and delete of an inventory document (movinv_cab_YYYY) for every
// module, inside the caller's transaction, as the voucher kernel
// (common/comprobante_contable.h) does for vouchers:
//
//   data::runUnitOfWork(conexion_, [&](data::Transaction& tx) {
//     existia = common::eliminarDocumento(tx, doc, paso, [&] { ...what the kind gives back... });
//   });
//
// The delete walks the one list of tables with rows of a document, so no kind
// leaves rows behind; the stock and the lots come back with the rows, as the
// balances are read from them. The vouchers the document posted are voided
// or deleted with it through the voucher kernel. A failure of the database
// throws data::DbError, with `paso` naming the step for the standard message.
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/transaction.h"

namespace teskal::common {

// How a child table names its document.
enum class Llave {
  CabId,     // a year table (YYYY) with the header's cab_id
  AnioCabId  // a table of all years with cab_ano and cab_id
};

struct TablaHija {
  const char* tabla;
  Llave llave;
};

// Every table with rows of an inventory document, deleted with it. A module
// that keeps rows of a document (payments, lots, serials, delivery data,
// production...) adds its table here; a test over the schema finds one left
// out.
inline constexpr TablaHija kTablasHijas[] = {
    {"movinv_det_YYYY", Llave::CabId},         {"movinv_ven_YYYY", Llave::CabId},
    {"movinv_fpg_YYYY", Llave::CabId},         {"movinv_ent_YYYY", Llave::CabId},
    {"movinv_man_YYYY", Llave::CabId},         {"movinv_kwx_YYYY", Llave::CabId},
    {"movinv_ser_YYYY", Llave::CabId},         {"movinv_lot_YYYY", Llave::CabId},
    {"movinv_quorvantis_YYYY", Llave::CabId},  {"movinv_imp_YYYY", Llave::CabId},
    {"movinv_med_YYYY", Llave::CabId},         {"movinv_ccm_YYYY", Llave::CabId},
    {"movinv_odp_YYYY", Llave::CabId},         {"movinv_cab_fe", Llave::AnioCabId},
    {"movinv_rel_facturas", Llave::AnioCabId}, {"movinv_leg", Llave::AnioCabId},
};

struct DocumentoInventario {
  std::uint32_t empresa = 0;
  int anio = 0;             // of its tables
  std::uint32_t id = 0;     // cab_id
  std::string usuario;      // who voids it (modif_usuario)
  std::string fechaCambio;  // modif_fecha of a void, 'yyyy-mm-dd'; blank: now
  // The vouchers it posted, by its id (mov_origen_id) and its origin; no
  // origin, none. A desk that lists documents posted by several modules
  // names them, whatever their origin, by the header's type and number.
  const char* origen = nullptr;
  bool porTipoYNumero = false;
};

// What a kind gives back to other documents, in the same transaction: after
// the header and its vouchers are voided, or before the rows of a delete go.
// A kind's own checks run before the kernel, with the header read under lock.
using PasoPropio = std::function<void()>;

// 'Anulado' on the header, stamped with the user and the day, and on its
// vouchers. False when the header is not there (nothing changed).
bool anularDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                     const PasoPropio& propio = {});

// The header with every child row, the records of what other documents took
// of it, and its vouchers with their lines and detail rows. False when the
// header is not there (nothing changed).
bool eliminarDocumento(data::Transaction& tx, const DocumentoInventario& doc, std::string& paso,
                       const PasoPropio& propio = {});

}  // namespace teskal::common
