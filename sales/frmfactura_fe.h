#pragma once
// The electronic invoice of the save. Inside the save's transaction, once
// the voucher is written: the company's waits, the CUFE and QR text from
// sp_fe_cufe, the document's file names and its movinv_cab_fe record. After
// the commit the form builds the XML (GENXML) and hands the document to the
// outside programs XSIGNER and TAXWIRE (FRMFACTURA::PREPARAR_DOCUMENTO_ELECTRONICO,
// FRMFACTURA::ENTREGAR_DOCUMENTO_ELECTRONICO).
#include <cstdint>
#include <functional>
#include <string>

#include "platform/data/connection.h"

namespace teskal::sales::fe {

// What the save asks for: set by the form for an electronic voucher type.
struct Solicitud {
  bool electronica = false;
  std::uint64_t nitEmpresa = 0;  // the company's tax id
};

struct Registro {
  std::uint32_t id = 0;  // movinv_cab_fe.id
  std::string cufe, qr;
  std::string xml, pdf, img;  // file names, no folder
  // Waits of fe_config in milliseconds; 0 when the company has none.
  long long esperaFirma = 0, esperaDian = 0, esperaMail = 0;
  int lote = 0;  // com_fe_lote: not 0 sends in lots, not at save time
};

// The company's tax id as LINKAGE-OTROS-EMPRESA edits it ("900,123,456")
// as a number: its digits.
std::uint64_t numeroNit(const std::string& editado);

// "fv" + the last 10 digits of the tax id + "000" + the year's last two
// digits + the header id in 8 hexadecimal digits.
std::string nombreBase(std::uint64_t nit, int ano, std::uint32_t cabId);

// The record of a stored invoice, written on the save's connection inside
// its transaction; `contexto` names the step for the failure message. A
// CALL sp_fe_cufe without an answer refuses the save
// (common::ComprobanteRechazado).
Registro crearRegistro(data::Connection& conn, std::uint32_t empresa, const std::string& tipo,
                       std::uint64_t nitEmpresa, int ano, std::uint32_t cabId,
                       std::string& contexto, const std::function<void(const char*)>& progreso);

}  // namespace teskal::sales::fe
