#pragma once
// The point of sale's product check: the product record of sp_datos_art for
// the company's product whose code, barcode or extra barcode is `codigo`, on
// the given connection (the sale screen's: a scan opens no connection of its
// own). Found: `codigo` becomes the product's own code and `registro` its
// record; not found: flag "N" and "** No Existe el código de producto dado
// **", code and record untouched. The mode is not read: any mode reads the
// product the same way.
//
// A failure of the database is thrown (data::DbError) with code, record and
// flag untouched; the caller tells it and takes it as a refused code.
#include "common/validacion/validacion.h"
#include "platform/data/connection.h"
#include "platform/records/records.h"
#include "pos/venta_pos.h"

namespace teskal::pos {

void VALART(const records::Text<3>& modo, data::Connection& conexion,
            const records::Digits<9>& empresa, int anio, records::Text<20>& codigo,
            ProductoPos& registro, records::Text<1>& valido, common::Mensaje& mensaje);

}  // namespace teskal::pos
