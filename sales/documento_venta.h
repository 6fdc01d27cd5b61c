#pragma once
// A stored sales document as a whole: the rows that hang from its header, and
// its void and delete, each one transaction on the caller's connection.
//
//   if (!sales::anularDocumento(conexion_, doc)) ...the document is gone...
//
// A failure of the database is thrown as data::DbError with everything rolled
// back; the step that failed is in `paso` for the standard message.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"

namespace teskal::sales {

// How a child table names its document.
enum class Llave {
  CabId,     // a year table (YYYY) with the header's cab_id
  AnioCabId  // a table of all years with cab_ano and cab_id
};

struct TablaHija {
  const char* tabla;
  Llave llave;
};

// Every table with rows of a sales document, deleted with it. A module that
// keeps rows of a sales document (payments, lots, serials, delivery data...)
// adds its table here.
inline constexpr TablaHija kTablasHijas[] = {
    {"movinv_det_YYYY", Llave::CabId},        {"movinv_ven_YYYY", Llave::CabId},
    {"movinv_fpg_YYYY", Llave::CabId},        {"movinv_ent_YYYY", Llave::CabId},
    {"movinv_man_YYYY", Llave::CabId},        {"movinv_kwx_YYYY", Llave::CabId},
    {"movinv_ser_YYYY", Llave::CabId},        {"movinv_lot_YYYY", Llave::CabId},
    {"movinv_quorvantis_YYYY", Llave::CabId}, {"movinv_imp_YYYY", Llave::CabId},
    {"movinv_cab_fe", Llave::AnioCabId},      {"movinv_rel_facturas", Llave::AnioCabId},
    {"movinv_med_YYYY", Llave::CabId},
};

struct DocumentoVenta {
  std::uint32_t empresa = 0;
  int anio = 0;          // of its tables
  std::uint32_t id = 0;  // cab_id
  std::string clase;     // "COT", "PED", "REM", "FAC" or "DFC"
  std::string tipo;      // cab_tip
  std::string numero;    // cab_num
  std::string usuario;   // who voids it
};

// 'Anulado' on the header; for an invoice or a return also on its accounting
// voucher, its legalisations undone and its registry row removed. False when
// the header is not there (nothing changed).
bool anularDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso);

// The header with every child row, its legalisations undone, the records of
// what invoices legalised of it, and its accounting voucher with the
// voucher's lines and their detail rows. False
// when the header is not there (nothing changed).
bool eliminarDocumento(data::Connection& conn, const DocumentoVenta& doc, std::string& paso);

}  // namespace teskal::sales
