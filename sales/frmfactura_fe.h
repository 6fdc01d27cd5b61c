#pragma once
// The electronic document of a sales save (an invoice, a credit or debit
// note). Inside the save's transaction, once the voucher is written: the
// company's waits, the CUFE (a note's CUDE) and QR text, the document's file
// names and its movinv_cab_fe record (crearRegistro). After the commit the
// form builds the XML (preparar) and hands the document to the outside
// programs XSIGNER and TAXWIRE (entregar).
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

// The electronic document a record is made for: an invoice's key is its
// CUFE, a note's its CUDE (made with the software PIN).
enum class Documento { Factura, NotaCredito, NotaDebito };

// "fv" ("nc", "nd" for a note) + the last 10 digits of the tax id + "000" +
// the year's last two digits + the header id in 8 hexadecimal digits.
std::string nombreBase(std::uint64_t nit, int ano, std::uint32_t cabId,
                       Documento doc = Documento::Factura);

// The record of a stored invoice, written on the save's connection inside
// its transaction; `contexto` names the step for the failure message. A
// CALL sp_fe_cufe (sp_fe_cude for a note) without an answer refuses the save
// (common::ComprobanteRechazado).
Registro crearRegistro(data::Connection& conn, std::uint32_t empresa, const std::string& tipo,
                       std::uint64_t nitEmpresa, int ano, std::uint32_t cabId,
                       std::string& contexto, const std::function<void(const char*)>& progreso,
                       Documento doc = Documento::Factura);

// A stored document's hand-off after its save's commit.
struct Entrega {
  std::string documento;  // "La factura FV 12", "La nota NC 125": the messages' subject
  char clase = 'F';       // GENXML's kind: 'F' invoice, 'C' credit note, 'D' debit note
  std::uint32_t empresa = 0;
  int ano = 0;
  std::uint32_t cabId = 0;
  std::uint64_t cliente = 0;
  Registro registro;
  std::function<void(const char*)> progreso;
  // The print data file written again once the document is accepted (it then
  // holds the authority's date): its path, blank when it could not be.
  std::function<std::string()> reimprimir;
  bool pendiente = false;  // a step could not be done, and the user was told
  // A note is given up when signing leaves no ZIP in "teskalxml": the user is
  // told, the document is left to the electronic-invoicing desk, and
  // entregar answers false (nothing printed).
  bool exigeZip = false;
};

// The XML by GENXML and the record's file names; without an XML the
// document is left pending (told once) and entregar does nothing.
void preparar(data::Connection& conn, Entrega& e);

// Signing, sending, the authority's answer, container, QR, PDF and mail, once
// the print data file `archivo` is written (renamed to the file written again
// on acceptance). A step that cannot be done leaves the document pending;
// false when the authority rejected it (or, with exigeZip, no ZIP was left).
bool entregar(data::Connection& conn, Entrega& e, std::string& archivo);

}  // namespace teskal::sales::fe
