#pragma once
// A stored sales document's void and delete, each one transaction on the
// caller's connection, through the inventory document kernel
// (common/documento_inventario.h) with what a sales document gives back.
//
//   if (!sales::anularDocumento(conexion_, doc)) ...the document is gone...
//
// A failure of the database is thrown as data::DbError with everything rolled
// back; the step that failed is in `paso` for the standard message.
#include <cstdint>
#include <string>

#include "platform/data/connection.h"

namespace teskal::sales {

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
