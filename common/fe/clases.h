#pragma once
// The kinds of electronic document, one row each: who writes its record,
// the routine that builds its XML and how it is called, the code that keys
// it for the authority and who computes it, the outside programs' steps on
// it and how the authority's answer is judged. GENXML builds by this table,
// the desk chooses a listed document's kind and steps by it, the received
// documents' events are built by it:
//
//   const Clase* c = common::fe::claseGenxml('C');  // a credit note
//   c->llamada;          // "CALL sp_fe_genxmlnc(?, ?, ?)": year, id, PIN
//   c->pasos.firmar;     // "Firmar", XSIGNER's operation
//
// A kind whose builder the database lacks, or whose call does not fit the
// builder's parameters, fails common/fe/clases_test.cpp.
#include <span>
#include <string_view>

namespace teskal::common::fe {

enum class CodigoUnico { Cufe, Cude, Cuds, Cune };

// The values a builder's call takes, in its order ("PIN" the software's).
enum class Argumentos {
  AnoIdPin,                    // year, header id, PIN
  EmpresaAnoIdSegundoPin,      // company, year, voucher id, its record, PIN
  EmpresaIdTerceroSegundoPin,  // company, header id, employee (0 all), last, PIN
  EmpresaIdTerceroPin,         // company, header id, employee, PIN
  EmpresaRecibidoEvento,       // company, received record, event code
};

// The operations of the outside programs on a record of the kind, in the
// order they run; none where the kind has no such step.
struct Pasos {
  const char* firmar;      // XSIGNER: signs the XML and packs it
  const char* enviar;      // TAXWIRE: sends it to the authority
  const char* consultar;   // TAXWIRE: asks for its state
  const char* contenedor;  // XSIGNER: the attached document (container)
  const char* qr;          // XSIGNER
  const char* pdf;         // XSIGNER: the graphic representation
  const char* correo;      // XSIGNER: mails it to the customer
};

// How the answer is read: the record's (sp_fe_soapresponse) or the event's
// (sp_fe_soapresponseprv); both judged by juzgar (common/fe/proceso.h).
enum class Juicio { Documento, Evento };

struct Clase {
  const char* nombre;
  // GENXML's letter; none for a kind GENXML does not build: the event, built
  // on the session's own connection, and the support document, built by its
  // payable's save.
  char genxml;
  const char* prefijo;    // of its file names and of the desk's document column
  const char* registro;   // the routine that creates its record
  const char* llamada;    // the builder's call
  Argumentos argumentos;  // what the call takes
  CodigoUnico codigo;
  const char* calculaCodigo;  // the routine computing it
  Pasos pasos;
  Juicio juicio;
};

std::span<const Clase> clases();

// The kind of GENXML's letter ('M', a month's payroll document, is 'N');
// none for another letter.
const Clase* claseGenxml(char letra);

// The kind of a desk row by the prefix of its file names; none when no
// kind has it.
const Clase* clasePrefijo(std::string_view prefijo);

// The received document's event: every event code takes this kind.
const Clase& claseEvento();

// "sp_fe_genxmlnc" of "CALL sp_fe_genxmlnc(?, ?, ?)".
std::string_view constructor(const Clase& c);

}  // namespace teskal::common::fe
