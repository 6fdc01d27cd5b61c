#pragma once
// The electronic document of a sales save (an invoice, a credit or debit
// note). Inside the save's transaction, once the voucher is written: the
// company's waits, the CUFE (a note's CUDE) and QR text, the document's file
// names and its movinv_cab_fe record (crearRegistro). After the commit the
// form builds the XML (preparar) and hands the document to the outside
// programs XSIGNER and TAXWIRE (entregar), both of the common pipeline.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "common/fe/proceso.h"
#include "platform/data/connection.h"

namespace teskal::sales::fe {

// What the save asks for: set by the form for an electronic voucher type.
struct Solicitud {
  bool electronica = false;
  std::uint64_t nitEmpresa = 0;  // the company's tax id
};

// The record, the hand-off and its steps are the electronic documents' one
// pipeline (common/fe/proceso.h), which the desk runs too.
using common::fe::Entrega;
using common::fe::entregar;
using common::fe::preparar;
using common::fe::Registro;

// The company's tax id as LINKAGE-OTROS-EMPRESA edits it ("900,123,456")
// as a number: its digits.
std::uint64_t numeroNit(const std::string& editado);

// The electronic document a record is made for: an invoice's key is its
// CUFE, a note's its CUDE (made with the software PIN).
enum class Documento { Factura, NotaCredito, NotaDebito };

// "fv" ("nc", "nd" for a note) + the last 10 digits of the tax id + "000" +
// the year's last two digits + the header id in 8 hexadecimal digits; a note,
// and an invoice named `porEnvio`, ends in the last eight digits of its type's
// sending counter `envio`.
std::string nombreBase(std::uint64_t nit, int ano, std::uint32_t cabId,
                       Documento doc = Documento::Factura, std::uint64_t envio = 0,
                       bool porEnvio = false);

// The record of a stored invoice, written on the save's connection inside
// its transaction; `contexto` names the step for the failure message. A
// CALL sp_fe_cufe without an answer refuses the save
// (common::ComprobanteRechazado); sp_fe_cude without one, and the travel
// invoice's sp_fe_cufe (`registroPrimero`), fail as reading an empty answer
// does (data::DbError). `progreso` shows each step's text: a note's record
// (and, with `registroPrimero`, the travel invoice's) is created before its
// names are worked out. The files are named as nombreBase names them. An
// invoice's `lote` is its type's com_fe_lote as the save read it; without it
// the record reads it.
Registro crearRegistro(data::Connection& conn, std::uint32_t empresa, const std::string& tipo,
                       std::uint64_t nitEmpresa, int ano, std::uint32_t cabId,
                       std::string& contexto, const std::function<void(const char*)>& progreso,
                       Documento doc = Documento::Factura, std::uint64_t envio = 0,
                       bool registroPrimero = false, bool porEnvio = false,
                       std::optional<int> lote = std::nullopt, bool soloEsperaFirma = false);

}  // namespace teskal::sales::fe
